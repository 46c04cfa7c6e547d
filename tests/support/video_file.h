// A Matroska capture read back with libavformat for the capture tests: the
// picture stream's codec, size and frame count, the sound stream's format
// and sample count, and the first frame's pixels decoded.
#pragma once

#if KEL_EM_VIDEO_MKV
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#endif

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Reads a capture back into one plain record that a test can compare with what it expects. The
// first picture stream and the first sound stream are chosen, then a single pass over the packets
// counts both and decodes pictures only until one has been stored. Codec, size and rates come from
// the stream descriptions, the counts from the packets themselves. The read flag stays false when
// the file cannot be opened or probed or lacks either stream; it does not cover first_frame, which
// stays empty when no picture decodes to 32-bit RGB.
struct VideoFile {
  bool read = false;
  std::string video_codec;
  int width = 0;
  int height = 0;
  int64_t frames = 0;  // the picture stream's packets
  double fps = 0;
  std::string audio_codec;
  int sample_rate = 0;
  int channels = 0;
  int64_t samples = 0;                // the sound stream's, from its packets' sizes
  int64_t loud = 0;                   // samples not 0
  std::vector<uint32_t> first_frame;  // 0x00RRGGBB
};

#if KEL_EM_VIDEO_MKV
inline VideoFile read_video(const std::filesystem::path& path) {
  VideoFile v;
  AVFormatContext* format = nullptr;
  if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return v;
  if (avformat_find_stream_info(format, nullptr) < 0) {
    avformat_close_input(&format);
    return v;
  }
  // No packet has stream index -1, so a missing stream leaves its counts at 0.
  int video = -1, audio = -1;
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVCodecParameters* p = format->streams[i]->codecpar;
    if (p->codec_type == AVMEDIA_TYPE_VIDEO && video < 0) {
      video = int(i);
      v.video_codec = avcodec_get_name(p->codec_id);
      v.width = p->width;
      v.height = p->height;
      v.fps = av_q2d(format->streams[i]->avg_frame_rate);
    } else if (p->codec_type == AVMEDIA_TYPE_AUDIO && audio < 0) {
      audio = int(i);
      v.audio_codec = avcodec_get_name(p->codec_id);
      v.sample_rate = p->sample_rate;
      v.channels = p->ch_layout.nb_channels;
    }
  }
  AVCodecContext* decoder = nullptr;
  if (video >= 0) {
    const AVCodecParameters* p = format->streams[video]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(p->codec_id);
    decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (decoder && (avcodec_parameters_to_context(decoder, p) < 0 ||
                    avcodec_open2(decoder, codec, nullptr) < 0)) {
      // This also sets decoder to null, so the loop below still counts picture packets but decodes
      // none.
      avcodec_free_context(&decoder);
    }
  }
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  while (av_read_frame(format, packet) >= 0) {
    if (packet->stream_index == video) {
      ++v.frames;
      // A decoder may take several packets before it gives a picture, so packets are sent until
      // first_frame is filled.
      if (decoder && v.first_frame.empty() && avcodec_send_packet(decoder, packet) >= 0 &&
          avcodec_receive_frame(decoder, frame) >= 0 &&
          (frame->format == AV_PIX_FMT_0RGB32 || frame->format == AV_PIX_FMT_RGB32)) {
        for (int y = 0; y < frame->height; ++y) {
          // The line size is in bytes and may include padding, so the row is found before the cast
          // to pixels.
          const auto* row =
              reinterpret_cast<const uint32_t*>(frame->data[0] + ptrdiff_t(y) * frame->linesize[0]);
          for (int x = 0; x < frame->width; ++x) v.first_frame.push_back(row[x] & 0xFFFFFF);
        }
      }
    } else if (packet->stream_index == audio) {
      // Samples are taken as 16-bit and counted per channel: 8 bytes of stereo add 4.
      v.samples += packet->size / 2;
      for (int i = 0; i + 1 < packet->size; i += 2) {
        v.loud += (packet->data[i] | packet->data[i + 1]) != 0;
      }
    }
    av_packet_unref(packet);
  }
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
  v.read = video >= 0 && audio >= 0;
  return v;
}
#endif

}  // namespace test_support
